# Files of board/dynamic (dynamic shapes on the board: drawers, tools, gestures), relative to board/.
list(APPEND BOARD_SOURCES
  dynamic/AngleBuilderTool.cpp
  dynamic/DynamicDrawers.cpp
  dynamic/DynamicObjects.cpp
  dynamic/PointBuilderTool.cpp
  dynamic/SegmentBuilderTool.cpp
  dynamic/ShapeCommands.cpp
  dynamic/ShapeEditTool.cpp
  dynamic/ShapeGesture.cpp
  dynamic/ShapeHandles.cpp
  dynamic/ShapePicking.cpp
  dynamic/ShapeTool.cpp
  dynamic/SnapIndicator.cpp
)
list(APPEND BOARD_TESTS
  dynamic/DynamicToolsTest.cpp
  dynamic/DynamicDrawersTest.cpp
)
