#pragma once

// AUX-SEAM: the auxiliary windows (UAbout, ULoadInfos, UInfos, UListSelect) as the main window
// and the main block call them. This stand-in exists only until those units are merged; it is
// then removed and the calls go to the units directly.

#include "catalogue/LoadReport.h"

#include <QString>

class AuxWindows {
public:
    virtual ~AuxWindows() = default;
    virtual void ShowSplash(const QString &product, const QString &version, const QString &edition) = 0;
    virtual void EndSplash() = 0;
    virtual LoadReport *loadReport() = 0;
    virtual void ShowLoadInfos() = 0;
    virtual void ShowAbout() = 0;
    virtual void ShowLicence() = 0;
};

// Does nothing; the load report goes nowhere.
class NoAuxWindows : public AuxWindows {
public:
    void ShowSplash(const QString &, const QString &, const QString &) override {}
    void EndSplash() override {}
    LoadReport *loadReport() override { return nullptr; }
    void ShowLoadInfos() override {}
    void ShowAbout() override {}
    void ShowLicence() override {}
};

AuxWindows &auxWindows();
void setAuxWindows(AuxWindows *windows);
