list(APPEND BOARD_SOURCES
  io/InfoCommand.cpp
  io/InputFile.cpp
)
list(APPEND BOARD_TESTS
  io/InfoCommandTest.cpp
)
