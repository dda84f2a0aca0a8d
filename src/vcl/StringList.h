#pragma once
// Line lists: the program's text files are Windows-1252 text with CRLF line ends, read and written whole
// as lists of lines. As in the classic toolkit, IndexOf, Find and sorting ignore letter case.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

class TStrings {
public:
    TStrings() = default;
    TStrings(const TStrings& other) : lines_(other.lines_) {}
    TStrings& operator=(const TStrings& other);
    virtual ~TStrings() = default;

    int Count() const { return static_cast<int>(lines_.size()); }
    const std::string& operator[](int index) const { return Get(index); }
    const std::string& Get(int index) const;
    void Put(int index, std::string text);

    virtual int Add(std::string text);
    virtual void Insert(int index, std::string text);
    // Virtual so that a list control's items can keep each item's state aligned with its line.
    virtual void Delete(int index);
    virtual void Clear();
    void Exchange(int a, int b);
    void AddStrings(const TStrings& other);
    void Assign(const TStrings& other);
    virtual int IndexOf(std::string_view text) const;

    // The lines, each followed by CRLF.
    std::string Text() const;
    // Splits on CRLF, LF or a bare CR; a final line end does not add an empty line.
    void SetText(std::string_view text);
    // The list becomes `lines`, as SetText of their text would make it.
    void SetLines(std::vector<std::string> lines);
    // The lines handed over whole; the list is left empty, as Clear leaves it.
    std::vector<std::string> TakeLines();
    // Name=value lines.
    std::string Value(std::string_view name) const;
    int IndexOfName(std::string_view name) const;

    bool LoadFromFile(std::string_view path);
    bool SaveToFile(std::string_view path) const;

    // Batches changes: the change notification comes once, at the outermost EndUpdate.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return updateCount_; }

    const std::vector<std::string>& Lines() const { return lines_; }
    bool operator==(const TStrings& other) const { return lines_ == other.lines_; }

    // Called after every change outside an update batch (a memo mirrors its widget from it).
    std::function<void()> OnChange;

protected:
    void Changed();
    void CheckIndex(int index, bool allowEnd = false) const;
    // Lines read or copied in one go (SetText, LoadFromFile, AddStrings), added as Add would add each of them.
    virtual void AddLines(std::vector<std::string> lines);
    std::vector<std::string> lines_;

private:
    int updateCount_ = 0;
    bool changedInUpdate_ = false;
};

// The lines of a text as SetText splits it.
std::vector<std::string> SplitLines(std::string_view text);

enum class TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList : public TStrings {
public:
    TStringList() = default;
    TStringList(const TStringList& other) = default;
    TStringList& operator=(const TStringList& other) = default;

    int Add(std::string text) override;
    void Insert(int index, std::string text) override;
    int IndexOf(std::string_view text) const override;

    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);
    TDuplicates Duplicates() const { return duplicates_; }
    void SetDuplicates(TDuplicates d) { duplicates_ = d; }
    bool CaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool on);

    // Binary search of a sorted list: true when found; `index` is where the text is or would go.
    bool Find(std::string_view text, int& index) const;
    virtual void Sort();

protected:
    // A sorted list sorts the batch once and merges it in, instead of one binary-search insert per line.
    void AddLines(std::vector<std::string> lines) override;

private:
    int Compare(std::string_view a, std::string_view b) const;
    bool sorted_ = false;
    bool caseSensitive_ = false;
    TDuplicates duplicates_ = TDuplicates::dupIgnore;
};

}  // namespace vcl
