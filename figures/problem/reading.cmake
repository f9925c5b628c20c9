# Reading of problem statements: tests of the intents' clean-up.
list(APPEND FIGURES_TESTS
  problem/IntentPostProcessTest.cpp
)
