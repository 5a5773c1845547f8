#pragma once
// Records that travel through the binary archive: a base class, the runtime class that names a
// record kind in tagged object lists, and the registry that creates records from those names.
//
// A record kind declares itself in its class body and registers itself in its source file:
//
//     class CScreenMessage : public CSerialObject {
//         RV_DECLARE_SERIAL(CScreenMessage)
//     public:
//         void Serialize(CArchive& ar) override;
//     };
//     RV_IMPLEMENT_SERIAL(CScreenMessage)      // in screen_message.cpp
//
// The class name stored in files is the C++ class name, exactly. Registration happens when the
// program starts, from the source file that holds the macro; a record kind living in a static
// library is registered only when that object file is linked in, which any use of the class
// (its constructor, its Serialize) ensures.
#include <cstdint>
#include <memory>
#include <string_view>

class CArchive;
class CSerialObject;

// Versionable schema 1: stored as the 16-bit schema number 1; any schema is accepted on reading.
constexpr uint32_t kSerialSchema = 0x80000001;

struct CRuntimeClass {
    const char* m_lpszClassName;
    uint32_t m_wSchema;
    std::unique_ptr<CSerialObject> (*m_pfnCreateObject)();

    std::unique_ptr<CSerialObject> CreateObject() const { return m_pfnCreateObject(); }
};

class CSerialObject {
public:
    virtual ~CSerialObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const = 0;
    // Writes the record's binary form when the archive is storing, reads it when loading.
    virtual void Serialize(CArchive& ar) = 0;
};

// Record kinds by class name, so that a reader can create the kind a file names.
class CSerialClassRegistry {
public:
    // false when another kind already holds the name (the first registration stays).
    static bool Register(const CRuntimeClass& runtimeClass);
    // Exact, case-sensitive lookup; null when the name is not registered.
    static const CRuntimeClass* Find(std::string_view className);
};

#define RV_DECLARE_SERIAL(class_name)                                                      \
public:                                                                                    \
    static const CRuntimeClass* GetThisClass();                                            \
    const CRuntimeClass* GetRuntimeClass() const override { return GetThisClass(); }       \
                                                                                           \
private:

// Most records are stored with schema 0x80000001; a few older ones carry another number.
#define RV_IMPLEMENT_SERIAL_SCHEMA(class_name, schema)                                     \
    const CRuntimeClass* class_name::GetThisClass()                                        \
    {                                                                                      \
        static const CRuntimeClass runtimeClass{                                           \
            #class_name, schema,                                                           \
            []() -> std::unique_ptr<CSerialObject> { return std::make_unique<class_name>(); }}; \
        return &runtimeClass;                                                              \
    }                                                                                      \
    [[maybe_unused]] static const bool rvSerialRegistered_##class_name =                   \
        CSerialClassRegistry::Register(*class_name::GetThisClass());

#define RV_IMPLEMENT_SERIAL(class_name) RV_IMPLEMENT_SERIAL_SCHEMA(class_name, kSerialSchema)
