#include "platform/application.h"

#include <gtest/gtest.h>

#include <QtGlobal>

// The window tests drive real widgets on Qt's offscreen platform: no display needed.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleTest(&argc, argv);
    vavavad::Application app(argc, argv);
    app.Initialize();
    return RUN_ALL_TESTS();
}
