list(APPEND BOARD_SOURCES
  io/InfoCommand.cpp
  io/InputFile.cpp
  io/NotebookFile.cpp
  io/RenderCommand.cpp
)
list(APPEND BOARD_TESTS
  io/InfoCommandTest.cpp
  io/RenderCommandTest.cpp
)
