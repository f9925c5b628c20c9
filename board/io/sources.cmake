list(APPEND BOARD_SOURCES
  io/BrivoBackup.cpp
  io/InfoCommand.cpp
  io/InputFile.cpp
  io/LibraryBackupWriter.cpp
  io/NotebookFile.cpp
  io/RenderCommand.cpp
)
list(APPEND BOARD_TESTS
  io/BrivoBackupTest.cpp
  io/InfoCommandTest.cpp
  io/LibraryBackupWriterTest.cpp
  io/RenderCommandTest.cpp
)
