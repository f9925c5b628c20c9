# Files of figures/cli, relative to figures/.
list(APPEND FIGURES_SOURCES
  cli/FigureCli.cpp
)
list(APPEND FIGURES_TESTS
  cli/FigureCliTest.cpp
  cli/ProblemCliTest.cpp
)
