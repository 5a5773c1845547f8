#pragma once
// Control and screen kinds live in program-wide registries. A test that registers kinds holds
// one of these, so the registries are as it found them when it ends, whatever order the tests
// run in.
#include "screens/control_factory.h"
#include "screens/screen_loader.h"

#include <cstdint>
#include <map>

class CScopedKindRegistry {
public:
    CScopedKindRegistry()
    {
        for (int32_t nType = kFirstControl; nType <= kLastControl; ++nType)
            m_controls[nType] = CControlFactory::GetCreator(nType);
        for (int32_t nType = kFirstScreen; nType <= kLastScreen; nType += kScreenStep)
            m_screens[nType] = CScreenLoader::GetCreator(nType);
    }
    ~CScopedKindRegistry()
    {
        for (const auto& [nType, creator] : m_controls)
            CControlFactory::Register(nType, creator);
        for (const auto& [nType, creator] : m_screens)
            CScreenLoader::RegisterKind(nType, creator);
    }
    CScopedKindRegistry(const CScopedKindRegistry&) = delete;
    CScopedKindRegistry& operator=(const CScopedKindRegistry&) = delete;

private:
    // Every code either registry accepts.
    static constexpr int32_t kFirstControl = 1;
    static constexpr int32_t kLastControl = 12;
    static constexpr int32_t kFirstScreen = 100;
    static constexpr int32_t kLastScreen = 170;
    static constexpr int32_t kScreenStep = 5;

    std::map<int32_t, CControlFactory::Creator> m_controls;
    std::map<int32_t, CScreenLoader::Creator> m_screens;
};
