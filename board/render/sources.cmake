list(APPEND BOARD_SOURCES
  render/CanvasText.cpp
  render/CssColor.cpp
  render/ImageCache.cpp
  render/ImageDecode.cpp
  render/ImageDrawer.cpp
  render/InkColor.cpp
  render/LaserTrail.cpp
  render/ObjectBounds.cpp
  render/ObjectRenderer.cpp
  render/PageTileCache.cpp
  render/PageTiles.cpp
  render/PaperCache.cpp
  render/PaperPainter.cpp
  render/PaperRulings.cpp
  render/PaperTable.cpp
  render/SceneRenderer.cpp
  render/ShadowBlur.cpp
  render/StrokeDrawer.cpp
  render/TextDrawer.cpp
)
list(APPEND BOARD_TESTS
  render/ColorTest.cpp
  render/FontCoverageTest.cpp
  render/PaperTest.cpp
  render/SceneRendererTest.cpp
)
