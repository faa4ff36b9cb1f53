#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    // The windows are real Qt widgets, drawn nowhere.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sentrel"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
