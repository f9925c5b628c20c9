# Files of figures/language, relative to figures/.
list(APPEND FIGURES_SOURCES
  language/ConvexHull.cpp
  language/ExpressionParser.cpp
  language/FigureCommands.cpp
  language/FigureCompiler.cpp
  language/FigureLexer.cpp
  language/FigureTemplates.cpp
  language/GeometryFunctions.cpp
)
list(APPEND FIGURES_TESTS
  language/ConvexHullTest.cpp
  language/FigureCompilerTest.cpp
  language/GeometryFunctionsTest.cpp
)
