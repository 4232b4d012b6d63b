#include "platform/application.h"

#include <gtest/gtest.h>

#include <QtGlobal>

// The platform layer's tests run on Qt's offscreen platform, under the one application
// object a process has: no display needed.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleTest(&argc, argv);
    vavavad::Application app(argc, argv);
    return RUN_ALL_TESTS();
}
