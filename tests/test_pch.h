#pragma once
#include "cmake/velkor_pch.h"
#include <QtTest>
#include <QSignalSpy>
#include <gtest/gtest.h>
