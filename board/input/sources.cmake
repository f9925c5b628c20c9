list(APPEND BOARD_SOURCES
  input/CursorChoice.cpp
  input/DoubleTapImage.cpp
  input/DoubleTapRules.cpp
  input/KeyTable.cpp
  input/PalmGuard.cpp
  input/PanGesture.cpp
  input/PointerRouter.cpp
  input/PointerRouterGestures.cpp
  input/SelectionHover.cpp
  input/ToolRegistry.cpp
  input/TouchGestures.cpp
)
list(APPEND BOARD_TESTS
  input/CursorChoiceTest.cpp
  input/DoubleTapRulesTest.cpp
  input/KeyTableTest.cpp
  input/PointerRouterTest.cpp
  input/BoardHarness.h
)
