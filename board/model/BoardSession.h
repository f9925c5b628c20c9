// One open board: the document, its autosave on a worker thread and the notebook
// interface, over a notebook store owned by the caller.
#pragma once

#include "board/model/Autosaver.h"
#include "board/model/BoardApi.h"
#include "board/model/BoardDocument.h"
#include "board/model/DynamicObjects.h"
#include "board/model/SaveWorker.h"

namespace brivo::board {

class BoardSession {
public:
    explicit BoardSession(KvStore& store) : m_store(store), m_autosaver(m_doc, store, m_worker), m_api(m_doc, store, m_autosaver)
    {
        installDynamicLinks(m_doc);
    }
    ~BoardSession() { m_worker.waitForDone(30000); }

    BoardDocument& document() { return m_doc; }
    Autosaver& autosaver() { return m_autosaver; }
    BoardApi& api() { return m_api; }

private:
    KvStore& m_store;
    BoardDocument m_doc;
    ThreadSaveWorker m_worker;
    Autosaver m_autosaver;
    BoardApi m_api;
};

} // namespace brivo::board
