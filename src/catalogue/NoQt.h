#pragma once
// Force-included into every file of the catalogue core. Qt's headers all define QT_VERSION
// through qglobal.h; checking at the end of each translation unit is not possible, so the core
// poisons the Qt namespace macros instead: any Qt header uses them and stops the build.
#pragma GCC poison QT_BEGIN_NAMESPACE QT_VERSION_CHECK Q_OBJECT
