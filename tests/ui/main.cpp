#include "platform/application.h"

#include <gtest/gtest.h>

#include <cstdlib>

// The window tests drive real widgets on Qt's offscreen platform: no display needed.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    vavavad::Application app(argc, argv);
    app.Initialize();
    return RUN_ALL_TESTS();
}
