# Tests that drive the tools through the pointer router with input/BoardHarness.h, as a teacher
# would; they sit above input/ because the router is built from every tool.
list(APPEND BOARD_TESTS
  scenarios/CropToolTest.cpp
  scenarios/DynamicToolsTest.cpp
  scenarios/EraserToolTest.cpp
  scenarios/LassoToolTest.cpp
  scenarios/ObjectClipboardTest.cpp
  scenarios/PenToolTest.cpp
  scenarios/RotateHandleTest.cpp
  scenarios/SelectToolTest.cpp
)
