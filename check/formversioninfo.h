#pragma once

#include "model/mvc.h"

#include <QDialog>

class QLabel;
class KivCommunicationController;

// Version numbers of this program, the controller's firmware and its IMU, and the controller's
// hardware identifier. A view of the model (id 13) while it runs.
class KivFormVersionInfo : public QDialog, public KivMVC::KivView
{
    Q_OBJECT

public:
    static constexpr const char* softwareVersion = "2.0.11.67 beta";

    explicit KivFormVersionInfo(KivCommunicationController* controller, QWidget* parent = nullptr);

    void update(KivMVC::KivModel* model) override;
    void markChanged(KivMVC::KivModel*) override {}

    QString software() const;
    QString imu() const;
    QString firmware() const;
    QString hardwareId() const;

private:
    QLabel* m_software;
    QLabel* m_imu;
    QLabel* m_firmware;
    QLabel* m_plate;
};
