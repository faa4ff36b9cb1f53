#include "qt_printers.h"
#include "session/startup_script.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(StartupScript, StartsTheProgramAtThePriorityChosen)
{
    struct Case {
        const char* program;
        StartPriority priority;
        const char* script;
    };
    const Case cases[] = {
        {"/usr/local/bin/tolvane", StartPriority::High,
         "#!/bin/sh\nexec nice -n -5 /usr/local/bin/tolvane\n"},
        {"/usr/local/bin/tolvane", StartPriority::Normal, "#!/bin/sh\nexec /usr/local/bin/tolvane\n"},
        {"/home/parent/My Programs/tolvane", StartPriority::Normal,
         "#!/bin/sh\nexec '/home/parent/My Programs/tolvane'\n"},
        {"/opt/it's/tolvane", StartPriority::Normal, "#!/bin/sh\nexec '/opt/it'\\''s/tolvane'\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(startupScript(QString::fromUtf8(c.program), c.priority), QString::fromUtf8(c.script));
}

TEST(StartupScript, EachWriteReplacesTheWholeFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lancer.sh"));
    ASSERT_TRUE(writeStartupScript(path, QStringLiteral("/usr/bin/tolvane"), StartPriority::High));
    ASSERT_TRUE(writeStartupScript(path, QStringLiteral("/usr/bin/tolvane"), StartPriority::Normal));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("#!/bin/sh\nexec /usr/bin/tolvane\n"));
    EXPECT_TRUE(QFile::permissions(path) & QFileDevice::ExeOwner);
}

} // namespace
