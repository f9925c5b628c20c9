list(APPEND BOARD_SOURCES
  input/CursorChoice.cpp
  input/PalmGuard.cpp
  input/PanGesture.cpp
  input/PointerEvent.cpp
  input/PointerRouter.cpp
  input/PointerRouterGestures.cpp
  input/PressureCurve.cpp
  input/TouchGestures.cpp
)
list(APPEND BOARD_TESTS
  input/CursorChoiceTest.cpp
  input/PointerRouterTest.cpp
)
