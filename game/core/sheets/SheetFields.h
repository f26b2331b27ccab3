#pragma once
// One field list per sheet record, written once and shared by the reader and the writer.
//
//   struct TowerInfoObj { int level = 0; std::string desc; };
//   SHEET_FIELDS(TowerInfoObj, level, desc)
//
// declares VisitSheetFields(record, visit), which calls visit("level", record.level), then
// visit("desc", record.desc), in declaration order. The member name in the sheet text is the
// field's own name, so the two can never drift apart.

#define SHEET_FIELDS(Record, ...)                                        \
    template <class Visit>                                               \
    void VisitSheetFields(Record& r, Visit&& visit) {                    \
        SHEET_FOR_EACH(SHEET_VISIT_FIELD, __VA_ARGS__)                   \
    }                                                                    \
    template <class Visit>                                               \
    void VisitSheetFields(const Record& r, Visit&& visit) {              \
        SHEET_FOR_EACH(SHEET_VISIT_FIELD, __VA_ARGS__)                   \
    }

#define SHEET_VISIT_FIELD(field) visit(#field, r.field);

// A macro applied to every argument; the nested expansions allow up to 256 arguments (the widest
// record has 77 fields).
#define SHEET_PARENS ()
#define SHEET_EXPAND(...) SHEET_EXPAND4(SHEET_EXPAND4(SHEET_EXPAND4(SHEET_EXPAND4(__VA_ARGS__))))
#define SHEET_EXPAND4(...) SHEET_EXPAND3(SHEET_EXPAND3(SHEET_EXPAND3(SHEET_EXPAND3(__VA_ARGS__))))
#define SHEET_EXPAND3(...) SHEET_EXPAND2(SHEET_EXPAND2(SHEET_EXPAND2(SHEET_EXPAND2(__VA_ARGS__))))
#define SHEET_EXPAND2(...) SHEET_EXPAND1(SHEET_EXPAND1(SHEET_EXPAND1(SHEET_EXPAND1(__VA_ARGS__))))
#define SHEET_EXPAND1(...) __VA_ARGS__
#define SHEET_FOR_EACH(macro, ...) __VA_OPT__(SHEET_EXPAND(SHEET_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define SHEET_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(SHEET_FOR_EACH_AGAIN SHEET_PARENS(macro, __VA_ARGS__))
#define SHEET_FOR_EACH_AGAIN() SHEET_FOR_EACH_STEP
