#pragma once
// Desktops get an OpenGL 3.3 core context; phones an OpenGL ES 3.0 one, which takes the same
// shaders under another version line.
namespace frontend {

#if defined(__ANDROID__) || defined(__IPHONEOS__)
inline constexpr bool kUseGles = true;
inline constexpr const char* kGlslVersion = "#version 300 es\nprecision highp float;\n";
#else
inline constexpr bool kUseGles = false;
inline constexpr const char* kGlslVersion = "#version 330 core\n";
#endif

}  // namespace frontend
