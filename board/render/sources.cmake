list(APPEND BOARD_SOURCES
  render/CanvasText.cpp
  render/CssColor.cpp
  render/InkColor.cpp
  render/PaperCache.cpp
  render/PaperPainter.cpp
  render/PaperRulings.cpp
  render/PaperTable.cpp
  render/ShadowBlur.cpp
)
list(APPEND BOARD_TESTS
  render/ColorTest.cpp
  render/PaperTest.cpp
)
