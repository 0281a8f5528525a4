// The language library holds resources only; this trivial application object exists so the library
// has one, as every module of the program does. Nothing here is exported or called.
namespace {
class CKRPUSApp {
public:
    bool InitInstance() { return true; }
};
[[maybe_unused]] CKRPUSApp theApp;
} // namespace
