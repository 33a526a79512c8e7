// The fresh working directory of this test process.
#pragma once
#include <string>

const std::string& TestDir();
