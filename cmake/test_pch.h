// What nearly every test uses, precompiled once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cmake/pch.h"
