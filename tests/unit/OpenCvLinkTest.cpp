#include <gtest/gtest.h>

#include <fstream>
#include <string>

// OpenCV's GUI module is built on Qt 5; linked by mistake, it loads Qt 5 beside Qt 6.
TEST(OpenCvLink, NoQt5LibraryIsLoaded) {
    std::ifstream maps("/proc/self/maps");
    ASSERT_TRUE(maps);
    bool opencv = false;
    for (std::string line; std::getline(maps, line);) {
        EXPECT_EQ(line.find("libQt5"), std::string::npos) << line;
        EXPECT_EQ(line.find("libopencv_highgui"), std::string::npos) << line;
        opencv = opencv || line.find("libopencv_core") != std::string::npos;
    }
    EXPECT_TRUE(opencv);
}
