#pragma once

#include "pages/configpage.h"
#include "sections/centerset.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class KivPushButton;

// The transmitter centre position and enhanced fail-safe page (view 14). While it is shown the
// link polls the live stick positions; the user copies them into the centres, confirms them,
// and only then may choose Go-Home as the fail-safe method.
class KivFormCenterSet : public KivConfigPage
{
    Q_OBJECT

public:
    explicit KivFormCenterSet(KivCommunicationController* controller);

    void update(KivMVC::KivModel* model) override;
    void markChanged(KivMVC::KivModel* model) override;
    void storeToModel(KivAppModel* model) const override;
    void requestSections(KivSerialManager* manager) override;

    // Page to section: confirmation, method (kept when neither is checked), centres; write mode 1.
    void fillSection(KivSectionCenterSet& section) const;

    // Throttle, aileron, elevator, rudder, pitch: the order of the live and the centre fields.
    std::array<QLineEdit*, 5> sticks;
    std::array<QSpinBox*, 5> centres;
    KivPushButton* copy;
    QLabel* warnCopy;
    QCheckBox* confirmed;
    QRadioButton* hover;
    QRadioButton* goHome;

    static constexpr int stickLimit = 1000;

public slots:
    void CopyCurrentPosition2Confirmed();
    void MakesureConfirmed(bool bSure);
    void handleDefault() override;

protected:
    QList<quint16> readRequests() const override;
    void queueWrites(KivSerialManager* manager, KivAppModel* model, bool forStep) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void buildForm();
    void showSection(const KivSectionCenterSet& section);
    void showSticks(KivAppModel& model);
    quint8 confirmedValue() const;
    quint8 methodValue() const; // 255 when no method is checked

    // The centre values last shown from the model; a reply that arrives while the sticks are
    // unusable is still shown when it brings something new (or was asked for by READ).
    KivSectionCenterSet m_shown;
    bool m_shownValid = false;
};
