list(APPEND BOARD_SOURCES
  edit/HitTest.cpp
  edit/ObjectBox.cpp
  edit/ObjectClipboard.cpp
  edit/ObjectRotate.cpp
  edit/ObjectTransform.cpp
  edit/PageOps.cpp
  edit/PictureInsert.cpp
  edit/SelectionHandles.cpp
  edit/SelectionOps.cpp
)
list(APPEND BOARD_TESTS
  edit/PageOpsTest.cpp
  edit/PictureInsertTest.cpp
)
