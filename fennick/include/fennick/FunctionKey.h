// FunctionKey: the text an installation binds to a function key, plain or with Shift, Ctrl or
// both, kept in the workstation's registry or in the database's options table.
#ifndef FENNICK_FUNCTIONKEY_H
#define FENNICK_FUNCTIONKEY_H

#include "zeviq/ZKString.h"

class FunctionKey {
public:
    // Where a binding lives: the options table shared by all workstations, or (any other
    // value) the per-user registry of this workstation.
    enum Source { Registry = 0, Options = 1 };
    // Key codes of F1 and F24.
    static constexpr int F1 = 112;
    static constexpr int F24 = 135;

    FunctionKey() = default;
    FunctionKey(int key, bool shift, bool ctrl) : m_key(key), m_shift(shift), m_ctrl(ctrl) {}
    FunctionKey(int key, bool shift, bool ctrl, int source, const zeviq::ZKString &section,
                const zeviq::ZKString &defaultText);
    virtual ~FunctionKey() = default;
    FunctionKey(const FunctionKey &) = default;
    FunctionKey &operator=(const FunctionKey &) = default;

    // The same combination; the texts are not compared.
    bool operator==(const FunctionKey &other) const
    {
        return m_key == other.m_key && m_shift == other.m_shift && m_ctrl == other.m_ctrl;
    }

    // "Shift_", "Ctrl_", then "F" and the key's number: Shift_Ctrl_F5.
    zeviq::ZKString name() const;
    // Takes the combination and the text stored under its name, or the default text.
    bool load(int key, bool shift, bool ctrl, int source, const zeviq::ZKString &section,
              const zeviq::ZKString &defaultText);
    bool save(int source, const zeviq::ZKString &section) const;

    int key() const { return m_key; }
    bool shift() const { return m_shift; }
    bool ctrl() const { return m_ctrl; }
    const zeviq::ZKString &text() const { return m_text; }
    void text(const zeviq::ZKString &value) { m_text = value; }

private:
    int m_key = 0;
    bool m_shift = false;
    bool m_ctrl = false;
    zeviq::ZKString m_text;
};

#endif
