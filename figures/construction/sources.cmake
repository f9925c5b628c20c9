# Files of figures/construction, relative to figures/.
list(APPEND FIGURES_SOURCES
  construction/ConstructionKinds.cpp
  construction/ConstructionPipeline.cpp
  construction/DependencyOrder.cpp
  construction/Intent.cpp
  construction/IntentOrder.cpp
  construction/IntentRecordBuilder.cpp
  construction/PlaneRecord.cpp
  construction/PointNames.cpp
  construction/PositionEvaluator.cpp
  construction/RecordAdjustments.cpp
  construction/RecordBuildingPoints.cpp
  construction/RecordBuildingShapes.cpp
  construction/RecordCodeWriter.cpp
  construction/RecordScene.cpp
  construction/RecordValidator.cpp
  construction/RecordWritingMarks.cpp
  construction/RecordWritingPoints.cpp
  construction/RecordWritingShapes.cpp
  construction/RecordVerifier.cpp
  construction/ShapeTemplates.cpp
  construction/ShapeVertices.cpp
)
list(APPEND FIGURES_TESTS
  construction/ConstructionPipelineTest.cpp
  construction/FigurePredicates.cpp
  construction/FigurePredicatesTest.cpp
  construction/PlaneRecordTest.cpp
  construction/PositionEvaluatorTest.cpp
  construction/ShapeVerticesTest.cpp
)
