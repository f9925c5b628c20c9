list(APPEND BOARD_SOURCES
  pens/ArtBrushEffects.cpp
  pens/ArtBrushes.cpp
  pens/DashPattern.cpp
  pens/GrainPens.cpp
  pens/NibRibbon.cpp
  pens/PenEngine.cpp
  pens/PenTable.cpp
  pens/RasterInk.cpp
  pens/SmoothPath.cpp
  pens/StrokeData.cpp
  pens/StrokeGeometry.cpp
  pens/StrokeGeometryCache.cpp
  pens/StrokeOutline.cpp
)
list(APPEND BOARD_TESTS
  pens/PenEngineTest.cpp
  pens/StrokeOutlineTest.cpp
)
