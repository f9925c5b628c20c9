list(APPEND BOARD_SOURCES
  input/PalmGuard.cpp
  input/PanGesture.cpp
  input/PointerEvent.cpp
  input/PointerRouter.cpp
  input/PointerRouterGestures.cpp
  input/PressureCurve.cpp
  input/TouchGestures.cpp
)
list(APPEND BOARD_TESTS
  input/PointerRouterTest.cpp
)
