// Test doubles for the host's dialogs and browser: they answer at once and remember
// what they were asked.
#pragma once

#include "host/commands/DialogProvider.h"
#include "host/commands/UrlOpener.h"

#include <QList>

#include <optional>

namespace brivo::host {

class FakeDialogProvider : public DialogProvider {
public:
    // What the next dialogs answer: a path (the proposed name inside folder when empty) or
    // cancel (nullopt).
    std::optional<QString> answer;
    QString folder;
    QList<FileDialogRequest> asked;

    void askForFile(const FileDialogRequest& request, FileDialogDone done) override
    {
        asked.append(request);
        if (answer && answer->isEmpty() && !folder.isEmpty())
            done(folder + u'/' + request.proposedName);
        else
            done(answer);
    }
};

class FakeUrlOpener : public UrlOpener {
public:
    QList<QUrl> opened;
    QString open(const QUrl& url) override
    {
        opened.append(url);
        return {};
    }
};

} // namespace brivo::host
