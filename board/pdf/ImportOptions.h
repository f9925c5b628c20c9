// What the teacher chose for bringing documents into the notebook, and what came of it.
#pragma once

#include <QString>
#include <QStringList>

namespace brivo::board {

enum class DocLayout {
    MarginRight,  // the page on the left, room to write on the right and below
    MarginBottom, // the page on top, room to write below
    Full,         // the page fills the notebook page
    Interleave,   // full pages, a blank page after each
    Split,        // not placed: the files go to the document side pane
};

// "margin_right", "margin_bottom", "full", "interleave", "split".
QString docLayoutName(DocLayout layout);
// Unknown names fall back to margin_right.
DocLayout docLayoutFromName(const QString& name);

struct ImportOptions {
    DocLayout layout = DocLayout::MarginRight;
    double ratio = 0.55;                    // the right ratio, the bottom ratio, or 1
    QString paper = QStringLiteral("keep"); // or a paper key, set on the notebook
    bool lockDoc = true;
    bool fresh = false; // a new notebook made from the documents
};

struct ImportResult {
    bool imported = false;
    bool cancelled = false;
    DocLayout mode = DocLayout::MarginRight;
    int count = 0;       // document pages and pictures placed
    int startPage = 0;   // the first notebook page used (from 0); the view scrolls there
    QString message;     // the closing toast (success or failure), empty when none
    QStringList notices; // toasts shown on the way: pages left out, the page limit reached
};

} // namespace brivo::board
