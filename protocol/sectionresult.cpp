/*
 * Splits a reply into the controller's verdict byte and the inner section's payload. apply then
 * marks the link connected and records the verdict. It sets continueFlag and upgrade progress by
 * the header's identifier, and only afterwards lets the inner layers apply their own values.
 */
#include "protocol/sectionresult.h"

#include "model/appmodel.h"
#include "protocol/commandids.h"

#include <QDataStream>

namespace {
constexpr quint8 loaderBlockFailed = 1;
} // namespace

void KivSectionResult::writeTo(QDataStream& stream)
{
    inner()->writeTo(stream);
    stream << m_result;
}

void KivSectionResult::readFrom(QDataStream& stream)
{
    inner()->readFrom(stream);
    stream >> m_result;
}

void KivSectionResult::decode(const char* data, quint16 length)
{
    // An empty payload leaves the verdict at its current value, 0 for a new reply, and hands the
    // inner section zero bytes.
    if (!data || length == 0) {
        inner()->decode(data, 0);
        return;
    }
    m_result = quint8(data[0]);
    inner()->decode(data + 1, quint16(length - 1));
}

void KivSectionResult::apply(KivAppModel* model)
{
    if (!model)
        return;
    model->connected = 1;
    model->mainWindowRequested = 1;
    model->resultCode = m_result;

    using namespace KivCmd;
    // commandId() passes through every decorator to the header, so the class of the payload
    // section makes no difference here.
    switch (inner()->commandId()) {
    case CMDID_SCAN_ACK:
        model->continueFlag = 0;
        if (m_result == RESULT_UPGRADE_REQUIRED)
            model->upgradeRequired = 1;
        break;
    case CMDID_CHANNEL_DATA:
        model->continueFlag = 0;
        break;
    case CMDID_FLIGHT_LOG_ACK:
        model->flightLogEntered = 1;
        model->continueFlag = 1;
        break;
    case CMDID_UPGRADE_PROBE_ACK:
        model->upgradePhase = 2;
        model->continueFlag = 0;
        model->notify({9, 10});
        break;
    case CMDID_UPGRADE_DATA_ACK:
        // 1 is the loader's one code for a failed block; whatever else it answers is its own
        // business and acknowledges the block.
        model->continueFlag = m_result == loaderBlockFailed ? 0 : 1;
        model->upgradeActive = 1;
        if (m_result == loaderBlockFailed) {
            model->upgradePhase = 4;
            model->upgradeActive = 0;
        }
        model->notify({9, 10});
        break;
    case CMDID_FEEDBACK_DATA:
        model->ack23a = 1;
        model->continueFlag = 1;
        break;
    case CMDID_CHECK_ACK:
        model->ack23f = 1;
        model->continueFlag = 0;
        model->notify({12, 26});
        break;
    case CMDID_UPGRADE_END_ACK:
        // The loader gives no failure code for the image as a whole: its answer ends it.
        model->upgradePhase = 3;
        model->upgradeActive = 0;
        model->continueFlag = 1;
        model->notify({9, 10});
        break;
    case CMDID_UPGRADE_ENTRY_ACK:
        model->upgradePhase = 1;
        model->continueFlag = 0;
        model->notify({9, 10});
        break;
    case CMDID_BATTERY_TEST_ACK:
        model->ack259 = 1;
        model->continueFlag = 1;
        break;
    default:
        model->continueFlag = 1;
        break;
    }

    // Runs after this layer's own updates, so the header's updateView call comes before
    // updateView(1).
    inner()->apply(model);
    model->updateView(1);
}
