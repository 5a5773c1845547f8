#pragma once
// The record of one picture that a build ships with the client: the picture as the author chose
// it, the prepared copy written for it, and the preparation mode (see CImagePreparer).
//
// Binary form, which the client reads (no version word): source path and prepared path as
// archive texts, then the kind as 32 bits. The class is stored with schema 0.
#include "foundation/serial_object.h"

#include <cstdint>
#include <string>

class CImageInfo : public CSerialObject {
    RV_DECLARE_SERIAL(CImageInfo)
public:
    CImageInfo() = default;
    CImageInfo(std::string sourcePath, int32_t kind);

    void Serialize(CArchive& ar) override;

    const std::string& GetSourcePath() const { return m_strSourcePath; }
    void SetSourcePath(std::string path) { m_strSourcePath = std::move(path); }
    const std::string& GetPreparedPath() const { return m_strPreparedPath; }
    void SetPreparedPath(std::string path) { m_strPreparedPath = std::move(path); }
    int32_t GetKind() const { return m_nKind; }
    void SetKind(int32_t kind) { m_nKind = kind; }

    // The prepared path after its last backslash; the whole text when it has none.
    std::string GetPreparedFileName() const;

private:
    std::string m_strSourcePath;
    std::string m_strPreparedPath;
    int32_t m_nKind = 0;
};
