list(APPEND BOARD_SOURCES
  model/Autosaver.cpp
  model/BoardApi.cpp
  model/BoardDocument.cpp
  model/BoardObject.cpp
  model/BoardState.cpp
  model/DynamicObjects.cpp
  model/PageGeometry.cpp
  model/Snapshot.cpp
  model/UndoHistory.cpp
  model/Viewport.cpp
)
list(APPEND BOARD_TESTS
  model/AutosaverTest.cpp
  model/BoardDocumentTest.cpp
  model/BoardStateTest.cpp
  model/PageGeometryTest.cpp
  model/SnapshotTest.cpp
  model/ViewportTest.cpp
)
