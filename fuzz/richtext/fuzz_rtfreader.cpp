// RtfReader over arbitrary bytes; what it reads must survive a write and a second read.
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QGuiApplication &application()
{
    // QGuiApplication keeps a reference to argc and uses the argv pointers for as long as it
    // exists, so all three are static like the application itself.
    static int argc = 1;
    static char name[] = "fuzz_rtfreader";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    // Built on the first call and reused for later inputs, because a process can hold one
    // application object at a time. The environment has to be set before this line, as the
    // constructor picks the platform plugin.
    static QGuiApplication app(argc, argv);
    return app;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    application();
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument first;
    RtfReader::read(bytes, &first);

    const QByteArray written = RtfWriter::write(&first);
    QTextDocument second;
    RtfReader::read(written, &second);
    if (second.toPlainText() != first.toPlainText()) {
        std::fprintf(stderr, "text changed by write and read\n");
        std::abort();
    }
    // Comparing the bytes catches changes that the plain text comparison above cannot see, such as
    // formatting lost on the second read.
    if (RtfWriter::write(&second) != written) {
        std::fprintf(stderr, "second write differs from the first\n");
        std::abort();
    }
    return 0;
}
