# Links with LLVM's lld when the compiler can use it (scripts/setup installs it): it links the
# libraries and test programs, with their debug info, several times faster than GNU ld.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld LANDBRUSH_HAVE_LLD)
if(LANDBRUSH_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()
