list(APPEND BOARD_SOURCES
  io/BrivoBackup.cpp
  io/InfoCommand.cpp
  io/InputFile.cpp
  io/NotebookFile.cpp
  io/PageContent.cpp
  io/PictureFile.cpp
  io/RenderCommand.cpp
  io/VerbArguments.cpp
)
list(APPEND BOARD_TESTS
  io/BrivoBackupTest.cpp
  io/InfoCommandTest.cpp
  io/PageContentTest.cpp
  io/PictureFormatTest.cpp
  io/RenderCommandTest.cpp
  io/VerbArgumentsTest.cpp
)
