# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# The version a build calls itself. A release tag (v<release>, on the commit) or a source
# tarball's VERSION file gives it as it stands; any other commit of a clone gets
#   <release>+git<YYYYMMDD>.<N>.<hash>
# from the commit's date (UTC), the number of commits since the last release tag (since
# the first commit while there is none) and the short hash, so that dpkg orders builds
# after the release and by date, then count. Without git or a VERSION file the release
# version is all there is.
#
# Include it to get krevona_version(<release> <source dir> <out var>), which also sets
# <out var>_DATE and <out var>_DAY (the commit's date, else the VERSION file's, in UTC:
# RFC 2822 for the package's changelog, YYYY-MM-DD for the metainfo's release) and
# <out var>_DEPENDS (files whose change means configuring again). Or run it as a
# script: cmake -DRELEASE=1.3.0.0 -DSOURCE_DIR=<dir> -P version.cmake prints the version.

function(krevona_version release source_dir out_var)
  set(version ${release})
  set(depends "")
  file(TIMESTAMP "${source_dir}/CMakeLists.txt" epoch "%s" UTC)
  if(EXISTS "${source_dir}/VERSION")
    file(STRINGS "${source_dir}/VERSION" recorded LIMIT_COUNT 1)
    string(STRIP "${recorded}" version)
    set(depends "${source_dir}/VERSION")
    file(TIMESTAMP "${source_dir}/VERSION" epoch "%s" UTC)
  else()
    find_package(Git QUIET)
    if(GIT_FOUND)
      execute_process(COMMAND ${GIT_EXECUTABLE} -C "${source_dir}" rev-parse --absolute-git-dir
                      OUTPUT_VARIABLE git_dir OUTPUT_STRIP_TRAILING_WHITESPACE
                      RESULT_VARIABLE not_git ERROR_QUIET)
    else()
      set(not_git 1)
    endif()
    if(NOT not_git)
      _krevona_git_version(${release} "${source_dir}" version)
      execute_process(COMMAND ${GIT_EXECUTABLE} -C "${source_dir}" log -1 --format=%ct HEAD
                      OUTPUT_VARIABLE commit_epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      if(commit_epoch MATCHES "^[0-9]+$")
        set(epoch ${commit_epoch})
      endif()
      # A commit, checkout or new tag moves HEAD's log or the tags: configure again.
      foreach(moved "${git_dir}/logs/HEAD" "${git_dir}/HEAD" "${git_dir}/packed-refs")
        if(EXISTS "${moved}")
          list(APPEND depends "${moved}")
        endif()
      endforeach()
    endif()
  endif()
  set(${out_var} ${version} PARENT_SCOPE)
  set(${out_var}_DEPENDS "${depends}" PARENT_SCOPE)
  # string(TIMESTAMP) tells the time of SOURCE_DATE_EPOCH when that is set.
  set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
  string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
  string(TIMESTAMP day "%Y-%m-%d" UTC)
  set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")
  set(${out_var}_DATE "${date}" PARENT_SCOPE)
  set(${out_var}_DAY "${day}" PARENT_SCOPE)
endfunction()

function(_krevona_git_version release source_dir out_var)
  set(git ${GIT_EXECUTABLE} -C "${source_dir}")
  execute_process(COMMAND ${git} rev-parse --verify -q HEAD
                  OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE no_commit)
  if(no_commit)
    set(${out_var} ${release} PARENT_SCOPE)
    return()
  endif()
  execute_process(COMMAND ${git} tag --points-at HEAD --list "v${release}"
                  OUTPUT_VARIABLE on_tag OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(on_tag STREQUAL "v${release}")
    set(${out_var} ${release} PARENT_SCOPE)
    return()
  endif()
  execute_process(COMMAND ${git} describe --tags --abbrev=0 --match "v[0-9]*" HEAD
                  OUTPUT_VARIABLE last_tag OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE no_tag ERROR_QUIET)
  if(no_tag)
    # Commits after the root commit(s): the count of the whole history less the roots.
    execute_process(COMMAND ${git} rev-list --count HEAD
                    OUTPUT_VARIABLE all OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    execute_process(COMMAND ${git} rev-list --count --max-parents=0 HEAD
                    OUTPUT_VARIABLE roots OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    math(EXPR count "${all} - ${roots}")
  else()
    execute_process(COMMAND ${git} rev-list --count "${last_tag}..HEAD"
                    OUTPUT_VARIABLE count OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC0
                          ${git} log -1 --format=%cd --date=format-local:%Y%m%d HEAD
                  OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  execute_process(COMMAND ${git} rev-parse --short HEAD
                  OUTPUT_VARIABLE hash OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(date STREQUAL "" OR count STREQUAL "" OR hash STREQUAL "")
    # A clone without a commit yet, or a broken one: the release version.
    set(${out_var} ${release} PARENT_SCOPE)
    return()
  endif()
  set(${out_var} "${release}+git${date}.${count}.${hash}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  krevona_version(${RELEASE} "${SOURCE_DIR}" version)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${version}")
endif()
