list(APPEND BOARD_SOURCES
  pens/ArtBrushEffects.cpp
  pens/ArtBrushes.cpp
  pens/CssColor.cpp
  pens/DashPattern.cpp
  pens/GrainPens.cpp
  pens/InkColor.cpp
  pens/NibRibbon.cpp
  pens/PenEngine.cpp
  pens/PenTable.cpp
  pens/RasterInk.cpp
  pens/ShadowBlur.cpp
  pens/SmoothPath.cpp
  pens/StrokeData.cpp
  pens/StrokeGeometry.cpp
  pens/StrokeGeometryCache.cpp
  pens/StrokeOutline.cpp
)
list(APPEND BOARD_TESTS
  pens/CapsuleRasterTest.cpp
  pens/ColorTest.cpp
  pens/PenEngineTest.cpp
  pens/StrokeOutlineTest.cpp
)
