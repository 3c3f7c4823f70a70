// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include <windows.h>

#include <ole2.h>
#include <shlobj.h>

#include <cstring>
#include <utility>
#include <vector>

#include "platform/win32/system_error.h"
#include "platform/win32_desktop/clipboard_win32.h"
#include "platform/win32_desktop/shell_services.h"

namespace krevona::win32 {
namespace {

// A copy of a global block, or null when there is no memory.
GlobalBlock CopyGlobalBlock(HGLOBAL source) {
  // A movable block's handle is not an address, so the bytes can be read only between lock and
  // unlock.
  const void* bytes = GlobalLock(source);
  if (!bytes) return nullptr;
  // GlobalSize may report more than was asked for at allocation, so the copy can carry extra bytes
  // after the data. A reader must go by the format's own end marks, such as the closing NULs of
  // CF_HDROP.
  GlobalBlock copy = MakeGlobalBlock(bytes, GlobalSize(source));
  GlobalUnlock(source);
  return copy;
}

// The data of a drag: blocks of global memory by clipboard format. A drop target may
// add its own formats (Explorer notes the effect it performed), which are kept too.
class FileDataObject final : public IDataObject {
 public:
  explicit FileDataObject(std::vector<std::pair<UINT, GlobalBlock>> formats)
      : formats_(std::move(formats)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (!object) return E_POINTER;
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDataObject)) {
      *object = static_cast<IDataObject*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
  ULONG STDMETHODCALLTYPE Release() override {
    // The new count is kept in a local because references_ is gone once the object has deleted
    // itself.
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
    if (!format || !medium) return E_INVALIDARG;
    // The pointer leads into formats_, so it holds only until SetData next changes that vector;
    // here it is used at once.
    const GlobalBlock* block = Find(*format);
    if (!block) return DV_E_FORMATETC;
    GlobalBlock copy = CopyGlobalBlock(block->get());
    if (!copy) return E_OUTOFMEMORY;
    medium->tymed = TYMED_HGLOBAL;
    // The receiver now owns the copy: with pUnkForRelease null, ReleaseStgMedium frees the block
    // itself. Handing out the stored block instead would let the first reader free what later
    // GetData calls still need.
    medium->hGlobal = copy.release();
    medium->pUnkForRelease = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* /*format*/, STGMEDIUM* /*medium*/) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
    if (!format) return E_INVALIDARG;
    return Find(*format) ? S_OK : DV_E_FORMATETC;
  }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* /*format*/,
                                                  FORMATETC* canonical) override {
    // COM callers may look at ptd even after a failure, so it must not be left unset.
    if (canonical) canonical->ptd = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override {
    if (!format || !medium) return E_INVALIDARG;
    if (format->dwAspect != DVASPECT_CONTENT || medium->tymed != TYMED_HGLOBAL) return E_NOTIMPL;
    // The copy comes before the release, which frees the caller's block. When memory runs out,
    // nothing has been released and the medium still belongs to the caller, whatever `release`
    // says.
    GlobalBlock copy = CopyGlobalBlock(medium->hGlobal);
    if (!copy) return E_OUTOFMEMORY;
    if (release) ReleaseStgMedium(medium);
    // A format already present gets its block replaced, so each format set here has one entry and
    // Find has no older data to return first.
    for (auto& [kind, block] : formats_) {
      if (kind == format->cfFormat) {
        block = std::move(copy);
        return S_OK;
      }
    }
    formats_.emplace_back(format->cfFormat, std::move(copy));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override {
    if (!formats) return E_INVALIDARG;
    *formats = nullptr;
    if (direction != DATADIR_GET) return E_NOTIMPL;
    std::vector<FORMATETC> list;
    for (const auto& entry : formats_) {
      // Each entry states what Find accepts: content aspect and global memory. The index -1 stands
      // for the whole data.
      list.push_back(
          {static_cast<CLIPFORMAT>(entry.first), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL});
    }
    return SHCreateStdEnumFmtEtc(static_cast<UINT>(list.size()), list.data(), formats);
  }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC* /*format*/, DWORD /*flags*/, IAdviseSink* /*sink*/,
                                    DWORD* /*connection*/) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD /*connection*/) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA** /*advises*/) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }

 private:
  // Private, so the object can't live on the stack or be deleted from outside; Release is the way
  // to end it.
  ~FileDataObject() = default;

  // tymed is a set of bits: a request for TYMED_HGLOBAL | TYMED_ISTREAM (1 | 4 = 5) matches, while
  // TYMED_ISTREAM alone (4) gives null, which callers report as DV_E_FORMATETC.
  const GlobalBlock* Find(const FORMATETC& format) const {
    if (format.dwAspect != DVASPECT_CONTENT || !(format.tymed & TYMED_HGLOBAL)) return nullptr;
    for (const auto& [kind, block] : formats_) {
      if (kind == format.cfFormat) return &block;
    }
    return nullptr;
  }

  // Starts at 1 for the creator's own reference, so FilesDataObject wraps the new object without
  // calling AddRef.
  LONG references_ = 1;
  std::vector<std::pair<UINT, GlobalBlock>> formats_;
};

// The source side of the drag: Escape cancels, releasing the left button drops, and the
// system's cursors show the effect.
class CopyDropSource final : public IDropSource {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (!object) return E_POINTER;
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDropSource)) {
      *object = static_cast<IDropSource*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // Lives on the stack of the drag, which outlasts every reference.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keys) override {
    // Escape is tested first, so it cancels even when the button is released at the same moment.
    if (escape) return DRAGDROP_S_CANCEL;
    if (!(keys & MK_LBUTTON)) return DRAGDROP_S_DROP;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD /*effect*/) override {
    return DRAGDROP_S_USEDEFAULTCURSORS;
  }
};

}  // namespace

Result<DataObject> FilesDataObject(const std::string& folder,
                                   const std::vector<std::string>& names) {
  Result<std::vector<std::pair<UINT, GlobalBlock>>> formats = FilesToCopyFormats(folder, names);
  if (!formats.ok()) return formats.status();
  // FilesToCopyFormats may return null blocks. They are refused here, before a drag starts, rather
  // than failing later inside a drop target's GetData.
  for (const auto& format : *formats) {
    if (!format.second) {
      return Status::Failure("Unable to drag the files: " +
                             SystemErrorText(ERROR_NOT_ENOUGH_MEMORY));
    }
  }
  return DataObject(new FileDataObject(std::move(formats).value()));
}

Status DragFilesOut(const std::string& folder, const std::vector<std::string>& names) {
  if (folder.empty() || names.empty()) return {};
  Result<DataObject> data = FilesDataObject(folder, names);
  if (!data.ok()) return data.status();
  CopyDropSource source;
  DWORD effect = DROPEFFECT_NONE;
  // Runs its own message loop and returns when the drag has ended, which is why source can be a
  // local. The calling thread must have called OleInitialize.
  const HRESULT dragged = DoDragDrop(data->get(), &source, DROPEFFECT_COPY, &effect);
  // A drop and a cancel both come back as success codes (DRAGDROP_S_DROP, DRAGDROP_S_CANCEL), so
  // pressing Escape is not reported as a failure.
  if (FAILED(dragged)) {
    return Status::Failure("Unable to drag the files: " +
                           SystemErrorText(static_cast<unsigned long>(dragged)));
  }
  return {};
}

}  // namespace krevona::win32
