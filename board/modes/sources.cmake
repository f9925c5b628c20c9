list(APPEND BOARD_SOURCES
  modes/BottomBarModel.cpp
  modes/FocusModes.cpp
  modes/PenSettings.cpp
  modes/QuickPens.cpp
  modes/StyleControls.cpp
  modes/TipText.cpp
  modes/ToolSwitcher.cpp
  modes/UiThemePref.cpp
)
list(APPEND BOARD_TESTS
  modes/BottomBarModelTest.cpp
  modes/FocusModesTest.cpp
  modes/PenSettingsTest.cpp
  modes/QuickPensTest.cpp
  modes/TipTextTest.cpp
  modes/ToolSwitchingTest.cpp
  modes/ModesFixture.h
)
