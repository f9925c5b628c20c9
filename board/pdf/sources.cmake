# PDF reading (Poppler, behind PdfDocument), document import, PDF and PNG export, and the
# command-line verbs export and import.
find_package(PkgConfig REQUIRED)
pkg_check_modules(POPPLER REQUIRED IMPORTED_TARGET poppler-qt6)
list(APPEND BOARD_SOURCES
  pdf/DocumentImport.cpp
  pdf/DocumentLayout.cpp
  pdf/DocumentReflow.cpp
  pdf/ExportCommand.cpp
  pdf/ImportCommand.cpp
  pdf/ImportPrefs.cpp
  pdf/NotebookExport.cpp
  pdf/PdfExportJob.cpp
  pdf/PdfImageWriter.cpp
  pdf/PdfImportJob.cpp
  pdf/PdfRasterizer.cpp
  pdf/PopplerPdfDocument.cpp
)
list(APPEND BOARD_LIBS PkgConfig::POPPLER)
list(APPEND BOARD_TESTS
  pdf/DocumentImportTest.cpp
  pdf/NotebookExportTest.cpp
  pdf/PdfCommandTest.cpp
  pdf/PdfDocumentTest.cpp
  pdf/PdfTestFixtures.h
)
