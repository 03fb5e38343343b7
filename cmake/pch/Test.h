// The precompiled headers of the test programs: the library ones and GoogleTest's.
#pragma once

#include "Library.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
