#pragma once

#include "eng/math/Color.h"
#include "eng/math/Mathf.h"
#include "eng/math/Quaternion.h"
#include "eng/math/Rect.h"
#include "eng/math/Vector2.h"
#include "eng/math/Vector3.h"
#include "eng/math/Vector4.h"
