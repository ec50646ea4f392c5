#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QDataStream;
class QPushButton;
class KivAppModel;
class KivPageManager;

// Lets the user choose which pages take the values of a settings file being imported. The chosen
// pages show the file's values at once; nothing is sent to the controller from here.
class KivFormOptional : public QDialog
{
    Q_OBJECT

public:
    // `stream` stands at the file's first record; Update leaves it after record 10. `live` is the
    // application model: the pages' live readings (gain, servo outputs, sensor signal) and the
    // centre values the file does not carry are taken from it, so importing does not blank them.
    KivFormOptional(QDataStream& stream, KivPageManager* pages, const KivAppModel* live = nullptr,
                    QWidget* parent = nullptr);

    QCheckBox* selectAll() const { return m_selectAll; }
    QPushButton* updateButton() const { return m_update; }
    QPushButton* cancelButton() const { return m_cancel; }

public slots:
    void handleOptionUpdate();

private:
    enum Box { Autopilot, Flybarless, SensorMounting, TailGyro, Swashplate, ServoType, Engine, Gimbal, CenterSet, BoxCount };

    QDataStream& m_stream;
    KivPageManager* m_pages;
    const KivAppModel* m_live;
    std::array<QCheckBox*, BoxCount> m_boxes{};
    QCheckBox* m_selectAll;
    QPushButton* m_update;
    QPushButton* m_cancel;
};
