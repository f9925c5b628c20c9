// The stylus, mouse and gesture options: each change is stored at once under its `br` key
// ("1"/"0" for switches) and said in a toast.
#pragma once

#include <QString>

namespace brivo {
class SettingsStore;
}

namespace brivo::board {

class BoardDocument;

class PenSettings {
public:
    PenSettings(BoardDocument& doc, SettingsStore& store);

    void setPenOnly(bool on);
    void setTouchGestures(bool on);
    void setMouseRole(const QString& role); // same, select, pan
    void setPrecisionCursor(bool on);
    void setBarrelEraser(bool on);
    void setDynamics(bool on);
    void setPressureCurve(const QString& curve); // soft, normal, firm
    void setQuickPenBar(bool on);

    // A pen was seen for the first time this run: on a touch screen pen-only turns on unless
    // the teacher chose before; without one a hint about the options is shown once.
    void penSeen(bool touchDevice);

    // The options button is lit while pen-only or touch gestures is on or the mouse role is not "same".
    bool optionsLit() const;

    static QString curveLabel(const QString& curve);

private:
    BoardDocument& m_doc;
    SettingsStore& m_store;
    bool m_penSeen = false;
};

} // namespace brivo::board
