#pragma once

#include <QObject>

class KivAppModel;

// Base of the object that drives the model from outside (the communication controller).
class KivController : public QObject
{
public:
    explicit KivController(KivAppModel* model, QObject* parent = nullptr) : QObject(parent), m_model(model) {}
    virtual void start() = 0;

    KivAppModel* model() const { return m_model; }

private:
    KivAppModel* const m_model; // not owned
};
