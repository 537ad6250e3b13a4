# bash completion for velotar-cli
_velotar_cli() {
    local cur prev command options
    COMPREPLY=()
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    command=${COMP_WORDS[1]}

    if [[ $COMP_CWORD -eq 1 ]]; then
        COMPREPLY=($(compgen -W "ports show convert diff read verify program report server sync resolve --help --version" -- "$cur"))
        return
    fi

    case $prev in
        -p|--port)
            COMPREPLY=($(compgen -f -- "${cur:-/dev/tty}"))
            return ;;
        -o|--output|--notes|--base)
            if [[ $command == report ]]; then
                COMPREPLY=($(compgen -f -X '!*.pdf' -- "$cur") $(compgen -d -- "$cur"))
            else
                COMPREPLY=($(compgen -f -X '!*.@(zmk|json)' -- "$cur") $(compgen -d -- "$cur"))
            fi
            return ;;
        --set|--server)
            return ;;
        --register)
            COMPREPLY=($(compgen -f -X '!*.sqlite' -- "$cur") $(compgen -d -- "$cur"))
            return ;;
        --backup)
            COMPREPLY=($(compgen -d -- "$cur"))
            return ;;
        --log)
            COMPREPLY=($(compgen -f -X '!*.csv' -- "$cur") $(compgen -d -- "$cur"))
            return ;;
    esac

    case $command in
        ports) options="--json --quiet -q --help -h" ;;
        show) options="--json --help -h" ;;
        convert) options="--base --strict --help -h" ;;
        diff) options="--quiet -q --help -h" ;;
        read) options="--port -p --output -o --notes --quiet -q --help -h" ;;
        verify) options="--port -p --quiet -q --help -h" ;;
        program) options="--port -p --base --set --no-verify --backup --repeat --log --strict --quiet -q --help -h" ;;
        report) options="--output -o --mask --help -h" ;;
        server) options="--server --password-stdin --help -h" ;;
        sync) options="--server --register --status --json --quiet -q --help -h" ;;
        resolve) options="--register --help -h" ;;
        *) return ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    elif [[ $command == diff && $cur == port:* ]]; then
        COMPREPLY=($(compgen -P port: -f -- "${cur#port:}"))
    elif [[ $command == server && $COMP_CWORD -eq 2 ]]; then
        COMPREPLY=($(compgen -W "init add-installer" -- "$cur"))
    elif [[ $command != read && $command != ports && $command != server && $command != sync && $command != resolve ]]; then
        COMPREPLY=($(compgen -f -X '!*.@(zmk|json)' -- "$cur") $(compgen -d -- "$cur"))
    fi
}
complete -o filenames -F _velotar_cli velotar-cli
