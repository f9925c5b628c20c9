list(APPEND BOARD_SOURCES
  tools/EraserTool.cpp
  tools/LaserTool.cpp
  tools/PenTool.cpp
  tools/StrokeCapture.cpp
  tools/StrokeCutter.cpp
  tools/StrokeFinish.cpp
  tools/ToolRegistry.cpp
  tools/select/DoubleTapImage.cpp
  tools/select/GroupDrag.cpp
  tools/select/HitTest.cpp
  tools/select/LassoTool.cpp
  tools/select/ObjectBox.cpp
  tools/select/ObjectClipboard.cpp
  tools/select/ObjectRotate.cpp
  tools/select/ObjectTransform.cpp
  tools/select/SelectTool.cpp
  tools/select/SelectionHandles.cpp
  tools/select/SelectionOps.cpp
)
list(APPEND BOARD_TESTS
  tools/EraserToolTest.cpp
  tools/PenToolTest.cpp
  tools/select/LassoToolTest.cpp
  tools/select/ObjectClipboardTest.cpp
  tools/select/RotateHandleTest.cpp
  tools/select/SelectToolTest.cpp
)
