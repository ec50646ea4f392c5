#pragma once

#include "shell/animationwidget.h"

class QPushButton;
class QVBoxLayout;
class KivWizard;

// What the configuration pages and their wizard-step twins share: the frame with title and
// buttons, store-to-model, the write that only a fully shown page makes, DEFAULT, and the
// step's NEXT. A page and its step carry the same content form; the step adds BACK and NEXT.
class KivConfigPage : public KivAnimationWidget
{
    Q_OBJECT

public:
    enum class Kind { Main, Step };

    // `defaultName` is the DEFAULT button's object name on the main page (the step's is PB_RESET).
    KivConfigPage(KivCommunicationController* controller, Kind kind, const QString& objectName, const QString& title,
                  const QString& stepSubtitle, const QString& defaultName = QStringLiteral("PB_DEFAULT"));

    bool isStep() const { return m_kind == Kind::Step; }

    // READ: queues the requests for the sections the page shows.
    void requestSections(KivSerialManager* manager) override;

    // Copies the widgets' values into the model's sections.
    virtual void storeToModel(KivAppModel* model) const = 0;
    // WRITE: only when fully shown, store into the application model and queue this page's writes;
    // in every case mark the widgets that differ from the model.
    void writeIfCurrent();

    QPushButton* defaultButton() const { return m_default; }
    QPushButton* nextButton() const { return m_next; }
    QPushButton* backButton() const { return m_back; }

public slots:
    // DEFAULT: asks the controller for the page's sections again, so the page shows its values.
    virtual void handleDefault();
    // The step's NEXT: store, queue the writes, mark changes.
    void handleNextClicked();

protected:
    // The read requests of the sections the page shows, in the order they are asked for.
    virtual QList<quint16> readRequests() const = 0;
    // Queues the writes built from the application model's sections (the main page's WRITE, or the
    // step's NEXT when `forStep`).
    virtual void queueWrites(KivSerialManager* manager, KivAppModel* model, bool forStep) = 0;
    void markAgainstModel();
    KivSerialManager* manager() const;
    // A wizard step's BACK and NEXT drive the wizard; the wizard hears NEXT before this page
    // stores and queues its writes.
    void joinWizard(KivWizard* wizard);

    QWidget* m_body;
    QVBoxLayout* m_bodyLayout;

private:
    void storeQueueAndMark(bool forStep);

    Kind m_kind;
    QPushButton* m_default;
    QPushButton* m_next = nullptr;
    QPushButton* m_back = nullptr;
};
