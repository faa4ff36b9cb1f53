// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's choices a parent switches in the managed policy the package delivers: only they
// change, and the file stays one Chromium reads.
#include "service/browser_policy.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class BrowserPolicyTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(TOLVANE_SOURCE_DIR "/packaging/chromium-policy.json"), m_policy));
    }
    QJsonObject policies() const
    {
        QFile file(m_policy);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    QTemporaryDir m_scratch;
    QString m_policy = m_scratch.filePath(QStringLiteral("sentrel.json"));
};

TEST_F(BrowserPolicyTest, TheChoicesSwitchTheirPoliciesAndKeepEveryOther)
{
    const Result<BrowserPolicyChoices> delivered = readBrowserChoices(m_policy);
    ASSERT_TRUE(delivered.ok()) << delivered.error().toStdString();
    EXPECT_TRUE(delivered.value().safeSearch);
    EXPECT_TRUE(delivered.value().restrictedYouTube);
    QJsonObject before = policies();

    ASSERT_TRUE(writeBrowserChoices(m_policy, {false, true}).ok());
    const QJsonObject after = policies();
    EXPECT_EQ(after.value(QStringLiteral("ForceGoogleSafeSearch")), QJsonValue(false));
    EXPECT_EQ(after.value(QStringLiteral("ForceBingSafeSearch")), QJsonValue(0));
    EXPECT_EQ(after.value(QStringLiteral("ForceYouTubeRestrict")), QJsonValue(2));
    for (const char* changed : {"ForceGoogleSafeSearch", "ForceBingSafeSearch"})
        before.remove(QLatin1String(changed));
    for (auto kept = before.begin(); kept != before.end(); ++kept)
        EXPECT_EQ(after.value(kept.key()), kept.value()) << kept.key().toStdString();
    EXPECT_TRUE(QFile(m_policy).permissions().testFlag(QFileDevice::ReadOther))
        << "every account's browser reads it";
    EXPECT_FALSE(readBrowserChoices(m_policy).value().safeSearch);

    ASSERT_TRUE(writeBrowserChoices(m_policy, {true, false}).ok());
    EXPECT_EQ(policies().value(QStringLiteral("ForceBingSafeSearch")), QJsonValue(2));
    EXPECT_FALSE(readBrowserChoices(m_policy).value().restrictedYouTube);
}

TEST_F(BrowserPolicyTest, APolicyMissingOrBrokenIsSaidAndNotMadeAgain)
{
    const QString missing = m_scratch.filePath(QStringLiteral("none.json"));
    const Status written = writeBrowserChoices(missing, {});
    EXPECT_EQ(
        written.error(),
        QStringLiteral("The browser's policy %1 is missing: the Sentrel package installs it.").arg(missing));
    EXPECT_FALSE(QFile::exists(missing));

    QFile broken(m_policy);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("{\"ForceGoogleSafeSearch\": tru");
    broken.close();
    const Status refused = writeBrowserChoices(m_policy, {});
    EXPECT_TRUE(refused.error().contains(QStringLiteral("is not a JSON object")))
        << refused.error().toStdString();
    ASSERT_TRUE(broken.open(QIODevice::ReadOnly));
    EXPECT_EQ(broken.readAll(), QByteArray("{\"ForceGoogleSafeSearch\": tru"))
        << "left for its owner to mend";
}

} // namespace
