#pragma once

#include "common/Engine.h"
#include "engine/Precompiled.h"
