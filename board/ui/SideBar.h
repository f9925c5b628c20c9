// The left column of subject tools in three groups separated by rules: geometry and
// mathematics, study tools, documents and display. A group without buttons is not shown.
#pragma once

#include <QWidget>

#include <array>
#include <functional>

class QToolButton;
class QVBoxLayout;

namespace brivo::board {

class SideBar : public QWidget {
    Q_OBJECT
public:
    enum Group { Mathematics = 0, StudyTools = 1, Display = 2 };

    explicit SideBar(QWidget* parent = nullptr);

    // Adds a button at the end of its group (the document side pane goes before the stickers).
    QToolButton* addButton(Group group, const QString& id, const QString& label, const QString& tip,
                           std::function<void()> onClick);

    bool hasButtons() const;

private:
    void arrange();

    QVBoxLayout* m_column;
    std::array<QVBoxLayout*, 3> m_groups{};
    std::array<QWidget*, 2> m_rules{};
};

} // namespace brivo::board
