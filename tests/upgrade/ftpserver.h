#pragma once

// A local FTP server for the firmware downloads: pyftpdlib on 127.0.0.1 and a free port, serving a
// temporary folder, started and stopped by the test. Without pyftpdlib it reports itself missing
// and the tests that need it skip.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

namespace TestSupport {

class FtpServer
{
public:
    // The only account the script registers; its 'elr' permissions allow changing folder, listing
    // and retrieving files, and nothing else.
    static constexpr const char* user = "zortest";
    static constexpr const char* password = "abc123";

    // `bytesPerSecond` > 0 slows every download down to that rate (for aborting one midway).
    explicit FtpServer(int bytesPerSecond = 0)
    {
        // An empty path returns at once: m_port stays 0 and no process starts, so isRunning is
        // false and hasPython lets ZOR_REQUIRE_FTP tell this case apart from a failed start.
        m_python = findPython();
        if (m_python.isEmpty())
            return;
        // Binding port 0 lets the system choose a free port, which is printed with flush so the
        // parent reads it before serve_forever blocks. Logging at CRITICAL keeps pyftpdlib's
        // chatter off the forwarded error channel. Only when the rate argument is above 0 is the
        // throttled handler installed, which caps reads and writes at that many bytes per second.
        const QString script = QStringLiteral(R"(
import sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer
import logging
logging.basicConfig(level=logging.CRITICAL)
root, user, password, rate = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm='elr')
handler = FTPHandler
handler.authorizer = authorizer
handler.masquerade_address = None
if rate > 0:
    dtp = ThrottledDTPHandler
    dtp.read_limit = rate
    dtp.write_limit = rate
    handler.dtp_handler = dtp
server = FTPServer(('127.0.0.1', 0), handler)
print(server.address[1], flush=True)
server.serve_forever()
)");
        // Standard error goes straight to the test's own, so a failing script shows its traceback;
        // standard output stays captured for the port line.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(m_python, {QStringLiteral("-c"), script, m_root.path(), QString::fromLatin1(user),
                                   QString::fromLatin1(password), QString::number(bytesPerSecond)});
        if (!m_process.waitForStarted(10000))
            return;
        // Waits for the port line, or for the script to exit; after an exit readLine yields
        // nothing, toUInt gives 0, and isRunning then reports false.
        while (m_process.state() == QProcess::Running && !m_process.canReadLine())
            m_process.waitForReadyRead(200);
        m_port = quint16(m_process.readLine().trimmed().toUInt());
    }
    ~FtpServer()
    {
        // The script never returns from serve_forever, so it is killed, and the wait reaps it
        // before m_root's destructor removes the served folder.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // Tries /usr/bin/python3, then the python3 found on PATH, and returns the first one whose
    // 'import pyftpdlib' exits normally with code 0 within 10 s; returns an empty string when
    // neither does.
    static QString findPython()
    {
        // The distribution's interpreter first: that is where python3-pyftpdlib installs.
        for (const QString& candidate : {QStringLiteral("/usr/bin/python3"), QStandardPaths::findExecutable(QStringLiteral("python3"))}) {
            if (candidate.isEmpty() || !QFile::exists(candidate))
                continue;
            QProcess probe;
            probe.start(candidate, {QStringLiteral("-c"), QStringLiteral("import pyftpdlib")});
            if (probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
                return candidate;
        }
        return {};
    }

    // A port must have been read and the process must still run: a script that printed its port
    // and then died counts as not running.
    bool isRunning() const { return m_port != 0 && m_process.state() == QProcess::Running; }
    bool hasPython() const { return !m_python.isEmpty(); }
    quint16 port() const { return m_port; }

    // relativePath may include subfolders, which mkpath creates under the root; a file already at
    // that path is overwritten.
    void addFile(const QString& relativePath, const QByteArray& contents)
    {
        const QString path = m_root.filePath(relativePath);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(contents);
    }

private:
    QString m_python;
    QTemporaryDir m_root;
    QProcess m_process;
    quint16 m_port = 0;
};

// A release description naming `file` in `directory`.
inline QByteArray releaseDescription(const QByteArray& major, const QByteArray& minor, const QByteArray& build,
                                     const QByteArray& directory, const QByteArray& file, const QByteArray& host = "127.0.0.1")
{
    // The XML the firmware page loads; its directory and filename together locate the image on the
    // server, and an empty host still yields an empty host element.
    return "<?xml version=\"1.0\"?>\n<hexinfo><release>"
           "<majorversion>" + major + "</majorversion><minorversion>" + minor + "</minorversion>"
           "<buildversion>" + build + "</buildversion><host>" + host + "</host>"
           "<directory>" + directory + "</directory><filename>" + file + "</filename>"
           "</release></hexinfo>\n";
}

} // namespace TestSupport

// Needs a constructed FtpServer: without a suitable interpreter the test is skipped, but if one
// exists and the server still did not start, the test fails. The do/while(0) makes the macro a
// single statement.
#define ZOR_REQUIRE_FTP(server)                                                                              \
    do {                                                                                                     \
        if (!(server).hasPython())                                                                           \
            QSKIP("python3-pyftpdlib is not installed (scripts/install-deps.sh installs it): no local FTP server"); \
        QVERIFY2((server).isRunning(), "the local FTP server did not start");                               \
    } while (0)
